// The real program object on the headless display: a private program folder (QUILLET_HOME), a
// private runtime folder for the single-instance lock, the virtual wave device, and helpers to
// post pen taps and run the queue.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/screens/my_game.h"
#include "display/display.h"
#include "display/display_options.h"
#include "platform/host_path.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"
#include "support/env_scope.h"
#include "support/fixtures.h"

namespace test {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedOptions_ = CurrentDisplayOptions();
        DrainQueue();
    }
    void TearDown() override {
        if (game) game->OnExit();
        game.reset();
        DrainQueue();
        SetDisplayOptions(savedOptions_);
    }

    // Starts the program on a headless display of 240 x height.
    void Start(int32_t height = 320) {
        DisplayOptions options;
        options.backend = DisplayBackend::kHeadless;
        options.height = height;
        SetDisplayOptions(options);
        game = std::make_unique<MyGame>();
        game->splashId = 0;
        ASSERT_NE(CreateProgramWindow(game.get(), nullptr), nullptr);
        ASSERT_NE(game->display, nullptr);
    }
    static void DrainQueue() {
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) {
        }
    }
    void Tap(int x, int y) {
        PostMessage(game->window, kMsgPenDown, 0, PackPoint(x, y));
        PostMessage(game->window, kMsgPenUp, 0, PackPoint(x, y));
        Pump();
    }
    // Queues the answer to the next message box: Enter takes the first button (Ok, Yes), an
    // arrow then Enter the second (Cancel, No).
    void Answer(bool first) {
        if (!first) Key(39);
        Key(13);
    }
    void Key(unsigned key) {
        PostMessage(game->window, kMsgKeyDown, key, 0);
        PostMessage(game->window, kMsgKeyUp, key, 0);
    }
    // Dispatches what is queued (nested loops take what they need on the way).
    void Pump() {
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    std::string ProgramPathOf(const std::string& hostPath) {
        std::string path;
        EXPECT_TRUE(platform::ProgramPathFromHost(hostPath.c_str(), &path));
        return path;
    }

    TempDir home_;
    TempDir runtime_;
    EnvScope homeScope_{"QUILLET_HOME", home_.path()};
    EnvScope runtimeScope_{"XDG_RUNTIME_DIR", runtime_.path()};
    EnvScope audioScope_{"QUILLET_AUDIO", "virtual"};
    std::unique_ptr<MyGame> game;

  private:
    DisplayOptions savedOptions_;
};

}  // namespace test
