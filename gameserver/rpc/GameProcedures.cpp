#include "gameserver/rpc/GameProcedures.h"

#include <stdexcept>

#include "gameserver/rpc/procedures/ApplyReferralProcedure.h"
#include "gameserver/rpc/procedures/ChangeNameProcedure.h"
#include "gameserver/rpc/procedures/CreateHokmMatchProcedure.h"
#include "gameserver/rpc/procedures/DailyRewardProcedure.h"
#include "gameserver/rpc/procedures/EndGameProcedure.h"
#include "gameserver/rpc/procedures/GetAvatarsProcedure.h"
#include "gameserver/rpc/procedures/GetCardsProcedure.h"
#include "gameserver/rpc/procedures/GetOnlinePlayersProcedure.h"
#include "gameserver/rpc/procedures/NotAvailableProcedure.h"
#include "gameserver/rpc/procedures/ReadConfigProcedure.h"
#include "gameserver/rpc/procedures/SaveAvatarsProcedure.h"
#include "gameserver/rpc/procedures/SaveCardsProcedure.h"
#include "gameserver/rpc/procedures/SaveOnlinePlayersProcedure.h"
#include "gameserver/rpc/procedures/SendVerificationProcedure.h"
#include "gameserver/rpc/procedures/ServerTimestampProcedure.h"
#include "gameserver/rpc/procedures/StartGameProcedure.h"
#include "gameserver/rpc/procedures/UpdateWalletProcedure.h"
#include "gameserver/rpc/procedures/VerifyCodeProcedure.h"
#include "gameserver/rpc/procedures/WalletBalanceProcedure.h"

namespace hokm::server {

namespace {
template <typename P>
void Add(ProcedureTable& table, GameServices& services) {
    table.Register(std::make_unique<P>(services));
}
}  // namespace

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
    Add<VerifyCodeProcedure>(table, services);

    // Features of later releases answer a clear error until their class replaces these.
    for (const char* id : {"create_table", "list_tables", "join_table", "swap_seats", "leave_table", "start_match"})
        table.Register(std::make_unique<NotAvailableProcedure>(id, "custom tables"));
}

}  // namespace hokm::server
