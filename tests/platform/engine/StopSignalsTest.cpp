#include "platform/engine/StopSignals.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <signal.h>

namespace {
void (*HandlerOf(int signal))(int) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Each signal in turn comes between frames, with a write waiting: the frame runs whole, its
// writes saved, and only then does the engine stop.
TEST(StopSignalsTest, ASignalStopsTheEngineAtTheEndOfTheNextFrameWithItsWritesSaved) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const TempDir dir;
        Engine engine(PrefsStore::Open(dir.Path(), nullptr));
        bool drawn = false;
        engine.SetPresenter([&drawn] { drawn = true; });
        {
            const StopSignals stop;
            engine.Step(0.02f);
            PlayerPrefs::SetInt("Diamonds", 5);
            std::raise(signal);
            try {
                engine.Step(0.02f);
                ADD_FAILURE() << "the engine went on";
            } catch (const StopSignals::Interrupted& interrupted) {
                EXPECT_EQ(interrupted.signal, signal);
            }
            EXPECT_TRUE(drawn);
            EXPECT_TRUE(engine.prefs().AllSaved());
            EXPECT_EQ(HandlerOf(signal), SIG_DFL) << "a second signal would not end the program";
        }
        EXPECT_NO_THROW(engine.Step(0.02f)) << "the stop outlived the session";
    }
}

// A second session refused while the first runs must not take the first's signals away.
TEST(StopSignalsTest, TheSignalsStayTakenUntilTheLastOneGoes) {
    const TempDir dir;
    Engine engine(PrefsStore::Open(dir.Path(), nullptr));
    {
        const StopSignals first;
        { const StopSignals refused; }
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
        std::raise(SIGTERM);
        EXPECT_THROW(engine.Step(0.02f), StopSignals::Interrupted);
    }
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
}

// A signal some other part of the program (or the shell) has taken is left to it.
TEST(StopSignalsTest, OnlySignalsLeftAtTheirDefaultAreTaken) {
    const auto previous = std::signal(SIGTERM, SIG_IGN);
    const TempDir dir;
    Engine engine(PrefsStore::Open(dir.Path(), nullptr));
    {
        const StopSignals stop;
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN);
        EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
        std::raise(SIGTERM);
        EXPECT_NO_THROW(engine.Step(0.02f));
    }
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    std::signal(SIGTERM, previous);
}
} // namespace
