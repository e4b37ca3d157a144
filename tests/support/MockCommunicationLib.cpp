/*
 * Out-of-line constructor, destructor and factory of the mock; destruction reports itself through
 * Die().
 */
#include "support/MockCommunicationLib.h"

MockCommunicationLib::MockCommunicationLib() = default;

MockCommunicationLib::~MockCommunicationLib()
{
    Die();
}

::testing::NiceMock<MockCommunicationLib>* NewNiceMockDevice()
{
    return new ::testing::NiceMock<MockCommunicationLib>;
}
