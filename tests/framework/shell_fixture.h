// Shared set-up for the shell and object tree tests: the headless display, a manual clock, a
// private runtime folder for the single-instance lock, and an empty message queue.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "display/display_options.h"
#include "platform/clock.h"
#include "platform/message/message_queue.h"
#include "support/fixtures.h"

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        savedOptions_ = CurrentDisplayOptions();
        DisplayOptions options;
        options.backend = DisplayBackend::kHeadless;
        SetDisplayOptions(options);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime ? runtime : "";
        hadRuntime_ = runtime != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        DrainQueue();
    }
    void TearDown() override {
        DrainQueue();
        SetDisplayOptions(savedOptions_);
        if (hadRuntime_)
            setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    static void DrainQueue() {
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) {
        }
    }

    test::TempDir runtime_;
    std::unique_ptr<ManualClockScope> clock_ = std::make_unique<ManualClockScope>();

  private:
    DisplayOptions savedOptions_;
    std::string savedRuntime_;
    bool hadRuntime_ = false;
};
