// Environment variables set (or removed) for a test's scope.
#pragma once

#include <cstdlib>
#include <string>

namespace test {

class EnvScope {
  public:
    // A null value removes the variable for the scope.
    EnvScope(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    EnvScope(const char* name, const std::string& value) : EnvScope(name, value.c_str()) {}
    ~EnvScope() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

  private:
    std::string name_, old_;
    bool had_ = false;
};

}  // namespace test
