// The cluster, node and controller blocks a host hands to the device, derived from the open
// database. They only read the database; what a failing step leaves unwritten keeps the bytes
// the host put there.

#include "OvraCommLib.h"
#include "api/ExportBoundary.h"
#include "dbapi/ChannelEnables.h"
#include "dbapi/DatabaseCodes.h"
#include "dbapi/DatabaseLookup.h"
#include "dbapi/DatabaseState.h"
#include "dbapi/ParameterBlockFields.h"

#include <type_traits>

namespace ovra::dbapi {

namespace {

using ovra::autosar::tAutoSarClusterConfig;
using ovra::autosar::tAutoSarController;
using ovra::fibex::tClusterConfig;
using ovra::fibex::tController;

// Pairs the controller stage's result with its code so DeriveBlocks can stop on the code alone;
// the FIBEX ECU lookup and the AUTOSAR key lookup both return one.
template <typename Controller>
struct ControllerLookup {
    const Controller* controller;
    uint8_t failure;  // kDbOk when `controller` is set
};

// Entry 0 of the controllers of the ECU named `ecuName`.
template <typename Ecus>
auto ControllerOfEcu(const Ecus& ecus, const char* ecuName)
{
    // May be null; the decltype below is unevaluated, so naming *ecu there dereferences nothing
    // before the null test.
    const auto* ecu = FindRecord(ecus, ecuName);
    using Controller = std::remove_cv_t<std::remove_reference_t<decltype(*ecu->controllers.first())>>;
    using Lookup = ControllerLookup<Controller>;
    if (ecu == nullptr) {
        return Lookup{nullptr, kDbUnknownName};
    }
    // An ECU without controller answers the code of a missing database.
    const Controller* controller = FirstEntry(ecu->controllers);
    return controller == nullptr ? Lookup{nullptr, kDbNotOpen} : Lookup{controller, kDbOk};
}

// The SpeedOf and ChannelsOf overloads let the one DeriveBlocks template read the speed and
// channel code under each kind's own member name.
uint32_t SpeedOf(const tClusterConfig& cluster)
{
    return cluster.speed;
}

uint32_t SpeedOf(const tAutoSarClusterConfig& cluster)
{
    return cluster.baudrate;
}

uint32_t ChannelsOf(const tController& controller)
{
    return controller.channelMask;
}

uint32_t ChannelsOf(const tAutoSarController& controller)
{
    return controller.channels;
}

// The steps of both GetParameter functions after the database test: the cluster stage, then
// the controller stage with the controller `findController` gives.
template <typename Cluster, typename FindController>
uint8_t DeriveBlocks(const Cluster* record, FindController findController, tFrClusterParam* cluster,
                     fnpt* node, tFrCcParam* cc)
{
    // An unknown cluster returns before any write, so all three host blocks keep their bytes.
    if (record == nullptr) {
        return kDbUnknownName;
    }
    FillClusterBlock(*record, *cluster);
    // Must precede FillNodeBlock below, because the node block's microPerMacroNom divides by this
    // cluster's macroPerCycle.
    g_macroPerCycle = cluster->macroPerCycle;
    cc->reserved0 = 0;
    cc->reserved3 = 0;
    // For example, a speed of 2500000 gives code 2.
    cc->bitRate = BitRateCode(SpeedOf(*record));

    // Runs only after the cluster stage. When it fails, the cluster block, cc's reserved bytes and
    // bit rate, and g_macroPerCycle are already written, while the node block and channel enables
    // are not.
    const auto found = findController();
    if (found.failure != kDbOk) {
        return found.failure;
    }
    FillNodeBlock(*found.controller, *node);
    const ChannelEnables channels = EnablesOfCode(ChannelsOf(*found.controller));
    cc->channelA = channels.channelA;
    cc->channelB = channels.channelB;
    return kDbOk;
}

// Fills only the node block and leaves g_macroPerCycle alone, so microPerMacroNom uses whichever
// cluster was derived last, or 40 when none was.
template <typename Ecus>
uint8_t DeriveNodeBlock(const Ecus& ecus, const char* ecuName, fnpt* node)
{
    const auto found = ControllerOfEcu(ecus, ecuName);
    if (found.failure != kDbOk) {
        return found.failure;
    }
    FillNodeBlock(*found.controller, *node);
    return kDbOk;
}

}  // namespace

}  // namespace ovra::dbapi

using namespace ovra::dbapi;
using ovra::api::Guarded;

extern "C" {

OVRA_API unsigned char OFr_Fibex_GetParameter(const char* clusterName, const char* ecuName,
                                              tFrClusterParam* cluster, fnpt* node, tFrCcParam* cc)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenFibexDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        // The lambda defers the ECU lookup until the cluster is found, so an unknown cluster is
        // reported even when the ECU name is also unknown.
        return DeriveBlocks(
            FindRecord(db->clustersByName, clusterName),
            [&] { return ControllerOfEcu(db->ecusByName, ecuName); }, cluster, node, cc);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetParameter(const char* clusterName, const char* controllerKey,
                                                tFrClusterParam* cluster, fnpt* node, tFrCcParam* cc)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenAutoSarDatabase();
        if (db == nullptr) {
            return kDbNotOpen;
        }
        return DeriveBlocks(
            FindRecord(db->clusters, clusterName),
            [&] {
                // The AUTOSAR controller is looked up by key directly, so a missing one answers
                // kDbUnknownName; there is no case of a found ECU without controllers here.
                const tAutoSarController* controller = FindRecord(db->controllers, controllerKey);
                return ControllerLookup<tAutoSarController>{controller,
                                                            controller == nullptr ? kDbUnknownName : kDbOk};
            },
            cluster, node, cc);
    });
}

OVRA_API unsigned char OFr_AutoSar_GetControllerParameter(const char* ecuName, fnpt* node)
{
    return Guarded(kDbCallFailed, [&] {
        const auto* db = OpenAutoSarDatabase();
        return db == nullptr ? kDbNotOpen : DeriveNodeBlock(db->ecus, ecuName, node);
    });
}

}  // extern "C"

// Same steps as the AUTOSAR node query over the FIBEX ecusByName map, with the code handed back as
// signed char.
OVRA_API signed char OFr_Fibex_GetControllerParameter(const char* ecuName, fnpt* node)
{
    return static_cast<signed char>(Guarded(kDbCallFailed, [&] {
        const auto* db = OpenFibexDatabase();
        return db == nullptr ? kDbNotOpen : DeriveNodeBlock(db->ecusByName, ecuName, node);
    }));
}
