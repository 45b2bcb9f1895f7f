#pragma once
// A table screen on a manual game clock with in-memory preferences and silent sound.

#include <gtest/gtest.h>

#include <memory>

#include "client/localization/LocalizationManager.h"
#include "client/platform/AppServices.h"
#include "client/platform/AudioPlayer.h"
#include "client/platform/FrameDriver.h"
#include "client/table/CardContainer.h"
#include "client/table/CardModel.h"
#include "client/table/CardView.h"
#include "client/table/PlayerPanels.h"
#include "client/table/ScoreBoard.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/TableServices.h"
#include "client/table/UIManager.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "client/shell/Init.h"

namespace hokm::client::testing {

class TableFixture : public ::testing::Test {
protected:
    TableFixture() {
        Init::isOnline = false;
        Init::hasBor = false;
        Init::roundCount = 3;
        Init::reward = 500;
        Init::cupReward = 12;
        Init::table = 0;
        UniformRandom::Seed(7);
        // The app's language on a first start.
        LocalizationManager::ChangeLanguage(1);
    }
    ~TableFixture() override { Init::isOnline = false; }

    void Advance(double seconds) { app.frameDriver().Advance(seconds); }
    hokm::Scheduler& clock() { return app.scheduler(); }

    // The table view's parts.
    TableCards& table() { return *ui.tableCards(); }
    TablePanels& panels() { return *ui.panels(); }
    PlayerPanels& players() { return *ui.players(); }
    ScoreBoard& scores() { return *ui.scoreBoard(); }

    // A card dealt to the user's hand, face down until the hand is arranged.
    CardView* DealToUser(Player& user, Suit suit, Rank rank) {
        auto card = std::make_shared<Card>(suit, rank);
        user.AddCardToHand(card);
        ui.AnimateCardToHand(card, user);
        Advance(TableCards::kDealFlightSeconds);
        return table().playerHandArea().cards().back();
    }

    AppServices app{std::make_unique<MemoryPrefs>()};
    UIManager ui{TableServices::FromApp()};
};

}  // namespace hokm::client::testing
