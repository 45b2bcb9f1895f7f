/*
 * Fills a procedure table with one object per remote procedure, each built from the same
 * GameServices reference. The ids are not listed here: each class brings its own, and the table is
 * asked whether an id is taken. One id comes from the configuration, so it is tested against the
 * table before its procedure is added, and a bad setting ends registration with an exception.
 */
#include "gameserver/rpc/GameProcedures.h"

#include <stdexcept>

#include "gameserver/rpc/procedures/ApplyReferralProcedure.h"
#include "gameserver/rpc/procedures/ChangeNameProcedure.h"
#include "gameserver/rpc/procedures/CreateHokmMatchProcedure.h"
#include "gameserver/rpc/procedures/CreateTableProcedure.h"
#include "gameserver/rpc/procedures/DailyRewardProcedure.h"
#include "gameserver/rpc/procedures/EndGameProcedure.h"
#include "gameserver/rpc/procedures/GetAvatarsProcedure.h"
#include "gameserver/rpc/procedures/GetCardsProcedure.h"
#include "gameserver/rpc/procedures/GetMatchRecordProcedure.h"
#include "gameserver/rpc/procedures/GetOnlinePlayersProcedure.h"
#include "gameserver/rpc/procedures/JoinTableProcedure.h"
#include "gameserver/rpc/procedures/LeaveTableProcedure.h"
#include "gameserver/rpc/procedures/ListMatchRecordsProcedure.h"
#include "gameserver/rpc/procedures/ListTablesProcedure.h"
#include "gameserver/rpc/procedures/ReadConfigProcedure.h"
#include "gameserver/rpc/procedures/SaveAvatarsProcedure.h"
#include "gameserver/rpc/procedures/SaveCardsProcedure.h"
#include "gameserver/rpc/procedures/SaveOnlinePlayersProcedure.h"
#include "gameserver/rpc/procedures/SendVerificationProcedure.h"
#include "gameserver/rpc/procedures/ServerTimestampProcedure.h"
#include "gameserver/rpc/procedures/StartGameProcedure.h"
#include "gameserver/rpc/procedures/StartMatchProcedure.h"
#include "gameserver/rpc/procedures/SwapSeatsProcedure.h"
#include "gameserver/rpc/procedures/UpdateWalletProcedure.h"
#include "gameserver/rpc/procedures/VerifyCodeProcedure.h"
#include "gameserver/rpc/procedures/WalletBalanceProcedure.h"

namespace hokm::server {

namespace {
// P must be constructible from a GameServices reference. The pointer given to Register is a
// temporary, so nothing in this file keeps hold of the procedure afterwards.
template <typename P>
void Add(ProcedureTable& table, GameServices& services) {
    table.Register(std::make_unique<P>(services));
}
}  // namespace

// A new procedure needs its include above and one Add line here. When the configured id is
// rejected, the runtime_error goes to the caller and the table keeps the procedures added up to
// that point, so a table from a failed call is incomplete.
void RegisterGameProcedures(ProcedureTable& table, GameServices& services) {
    Add<ServerTimestampProcedure>(table, services);
    Add<WalletBalanceProcedure>(table, services);
    Add<StartGameProcedure>(table, services);
    Add<EndGameProcedure>(table, services);
    Add<ChangeNameProcedure>(table, services);
    Add<DailyRewardProcedure>(table, services);
    Add<UpdateWalletProcedure>(table, services);
    Add<ReadConfigProcedure>(table, services);
    Add<GetAvatarsProcedure>(table, services);
    Add<SaveAvatarsProcedure>(table, services);
    Add<GetCardsProcedure>(table, services);
    Add<SaveCardsProcedure>(table, services);
    Add<GetOnlinePlayersProcedure>(table, services);
    Add<SaveOnlinePlayersProcedure>(table, services);
    Add<CreateHokmMatchProcedure>(table, services);
    Add<ApplyReferralProcedure>(table, services);
    Add<SendVerificationProcedure>(table, services);
    // Its id is a setting: it must not take the place of another procedure.
    if (table.Has(services.config.codeCheckProcedure) || services.config.codeCheckProcedure.empty())
        throw std::runtime_error("code_check_procedure \"" + services.config.codeCheckProcedure +
                                 "\" is empty or the id of another procedure");
    // Has to come after the check: once this procedure is in the table, Has would find its own id
    // there and the check would reject a valid setting.
    Add<VerifyCodeProcedure>(table, services);
    Add<CreateTableProcedure>(table, services);
    Add<ListTablesProcedure>(table, services);
    Add<JoinTableProcedure>(table, services);
    Add<SwapSeatsProcedure>(table, services);
    Add<LeaveTableProcedure>(table, services);
    Add<StartMatchProcedure>(table, services);
    Add<ListMatchRecordsProcedure>(table, services);
    Add<GetMatchRecordProcedure>(table, services);
}

}  // namespace hokm::server
