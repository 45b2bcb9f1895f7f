/*
 * Checks how the sound service turns calls and stored switches into orders to two players, one for
 * music and one for effects. Both players are recorders, so the tests compare clip addresses,
 * gains and looping without any audio output. A mute switch is followed along its whole path: the
 * preference, the mixer level in decibels and the gain that reaches the player. One service is
 * active at a time through SoundManager::instance(), so each test lets its own go before the next
 * one makes another.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <set>

#include "RecordingPlayer.h"
#include "client/platform/BundledAssets.h"
#include "client/shell/SoundManager.h"
#include "platform/MemoryPrefs.h"

namespace hokm::client {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    RecordingPlayer* music = nullptr;
    RecordingPlayer* sfx = nullptr;

    // Points music and sfx at the players of the newest service; a later call redirects them. They
    // are borrowed from that service and dangle once it is destroyed.
    std::unique_ptr<SoundManager> Make() {
        auto m = std::make_unique<RecordingPlayer>();
        auto s = std::make_unique<RecordingPlayer>();
        music = m.get();
        sfx = s.get();
        return std::make_unique<SoundManager>(prefs, std::move(m), std::move(s));
    }
};

TEST_F(SoundManagerTest, AFreshInstallPlaysMusicAndEffects) {
    auto sound = Make();
    sound->Start();
    EXPECT_FALSE(sound->musicMuted());
    EXPECT_FALSE(sound->sfxMuted());
    EXPECT_FLOAT_EQ(sound->mixer().GetFloat("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(sound->mixer().GetFloat("SFXVolume"), 0.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 1.0f);
    ASSERT_EQ(music->played.size(), 1u);
    EXPECT_EQ(music->played[0], sound->music);
    EXPECT_TRUE(music->looping);
    // Every effect is readied before its first use.
    std::set<QString> preloaded;
    // The set drops repeated names. The 17 matches the clips used in these tests: eleven single
    // effects, win and lose, and four card sounds.
    for (const QUrl& clip : sfx->preloaded) preloaded.insert(clip.fileName());
    EXPECT_EQ(preloaded.size(), 17u);
    EXPECT_TRUE(preloaded.count("card_4.wav") && preloaded.count("win.wav"));
}

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnBundledClipOnTheEffectsPlayer) {
    auto sound = Make();
    // Pointers to members let one loop drive every operation that takes no argument; the win and
    // lose sound takes a bool and is tried separately below.
    struct Case { void (SoundManager::*play)(); const char* clip; };
    const Case cases[] = {
        {&SoundManager::PlayOpenSfx, "panel_open"},   {&SoundManager::PlayCloseSfx, "panel_close"},
        {&SoundManager::PlayClickSfx, "click"},       {&SoundManager::PlayBtnSfx, "button"},
        {&SoundManager::PlayFooterBtnSfx, "footer_button"}, {&SoundManager::PlayNotSfx, "refuse"},
        {&SoundManager::PlayShuffleSfx, "shuffle"},   {&SoundManager::PlayBreakSfx, "break"},
        {&SoundManager::PlayTrickEndSfx, "trick_end"}, {&SoundManager::PlayYourTurnSfx, "your_turn"},
        {&SoundManager::PlayStartGameSfx, "start_game"},
    };
    for (const Case& c : cases) {
        (sound.get()->*c.play)();
        ASSERT_FALSE(sfx->played.empty());
        EXPECT_EQ(sfx->played.back(), BundledAssets::SoundUrl(c.clip)) << c.clip;
        // The recorder never opens a clip, so a missing file would go unnoticed without this
        // check.
        EXPECT_TRUE(QFile::exists(BundledAssets::SoundPath(c.clip))) << c.clip;
    }
    sound->PlayWinLoseSfx(true);
    EXPECT_EQ(sfx->played.back(), BundledAssets::SoundUrl("win"));
    sound->PlayWinLoseSfx(false);
    EXPECT_EQ(sfx->played.back(), BundledAssets::SoundUrl("lose"));
    EXPECT_TRUE(music->played.empty());
}

TEST_F(SoundManagerTest, CardSoundsAreDrawnFromTheWholeList) {
    auto sound = Make();
    std::set<QString> heard;
    // With four clips drawn evenly, the chance that 200 draws miss a given one is 0.75 to the
    // power 200, about 1e-25, so the random choice does not make this test unsteady.
    for (int i = 0; i < 200; ++i) {
        sound->PlayCardSfx();
        heard.insert(sfx->played.back().toString());
    }
    std::set<QString> all;
    for (const QUrl& clip : sound->cardSfxs) all.insert(clip.toString());
    EXPECT_EQ(sound->cardSfxs.size(), 4u);
    EXPECT_EQ(heard, all);
}

TEST_F(SoundManagerTest, MuteSwitchesAreStoredAndSetTheMixer) {
    auto sound = Make();
    sound->ToggleMuteMusic(true);
    // The default of -1 tells a missing key apart from a stored 0. Muting sends the mixer to -80
    // dB and the player's gain to 0; unmuting restores 0 dB and a gain of 1.
    EXPECT_EQ(prefs.GetInt("MuteMusic", -1), 1);
    EXPECT_FLOAT_EQ(sound->mixer().GetFloat("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 1.0f);  // the other channel is untouched

    sound->ToggleMuteMusic(false);
    EXPECT_EQ(prefs.GetInt("MuteMusic", -1), 0);
    EXPECT_FLOAT_EQ(sound->mixer().GetFloat("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);

    sound->ToggleMuteSfx(true);
    EXPECT_EQ(prefs.GetInt("MuteSfx", -1), 1);
    EXPECT_FLOAT_EQ(sound->mixer().GetFloat("SFXVolume"), -80.0f);
    EXPECT_FLOAT_EQ(sfx->volume, 0.0f);
    EXPECT_TRUE(sound->sfxMuted());
}

TEST_F(SoundManagerTest, StoredSwitchesApplyAtStartOnlyWhenTheyReadOne) {
    struct Case { const char* music; const char* sfx; float musicDb; float sfxDb; };
    // Only a value that reads as 1 mutes. Both "2" and "yes" leave their channel at full volume.
    for (const Case& c : {Case{"1", "1", -80, -80}, Case{"0", "1", 0, -80}, Case{"2", "yes", 0, 0}}) {
        prefs.SetString("MuteMusic", c.music);
        prefs.SetString("MuteSfx", c.sfx);
        // Destroyed at the end of each round, which matters because a service made while another
        // is alive would remove itself.
        auto sound = Make();
        sound->Start();
        EXPECT_FLOAT_EQ(sound->mixer().GetFloat("MusicVolume"), c.musicDb) << c.music;
        EXPECT_FLOAT_EQ(sound->mixer().GetFloat("SFXVolume"), c.sfxDb) << c.sfx;
        EXPECT_FLOAT_EQ(music->volume, c.musicDb < 0 ? 0.0f : 1.0f);
    }
}

TEST_F(SoundManagerTest, ASecondServiceRemovesItselfAndTheFirstKeepsPlaying) {
    auto first = Make();
    RecordingPlayer* firstSfx = sfx;
    // The refused service is not deleted by the test: it schedules its own deletion, and the
    // QPointer turns null once that has happened.
    QPointer<SoundManager> second = new SoundManager(prefs, std::make_unique<RecordingPlayer>(),
                                                     std::make_unique<RecordingPlayer>());
    EXPECT_TRUE(second->removed());
    EXPECT_EQ(SoundManager::instance(), first.get());
    second->ToggleMuteSfx(true);  // a removed service changes nothing
    EXPECT_FALSE(prefs.HasKey("MuteSfx"));
    // No event loop runs here, so the pending deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());

    first->PlayClickSfx();
    EXPECT_EQ(firstSfx->played.size(), 1u);
    // Destroying the active service clears the instance, which leaves room for the next test's
    // service.
    first.reset();
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

}  // namespace
}  // namespace hokm::client
