// Default answers of the fake device, one row per command type. Add a row to answer a type.
#include "support/FakeDevice.h"

namespace ovra::test {
namespace {

wire::Bytes DeviceInfo(const wire::Bytes&)
{
    wire::Bytes info(72, 0);
    for (int i = 0; i < 4; ++i)
        info[i] = static_cast<uint8_t>(kFakeSoftwareVersion >> (8 * i));
    for (size_t i = 4; i < 71; ++i)
        info[i] = static_cast<uint8_t>(i);  // recognisable information bytes
    info[71] = 0;                           // status
    return info;
}

wire::Bytes StatusOnly(const wire::Bytes&)
{
    return {0x00};
}

const DefaultAnswer kDefaults[] = {
    {0xC1, 0, &StatusOnly},   // close
    {0xC6, 71, &DeviceInfo},  // device information
};

}  // namespace

const DefaultAnswer* FindDefaultAnswer(uint8_t type)
{
    for (const DefaultAnswer& answer : kDefaults)
        if (answer.type == type)
            return &answer;
    return nullptr;
}

}  // namespace ovra::test
