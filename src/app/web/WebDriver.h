#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pushfold {

class Engine;
class ScriptRunner;

// The page's driver, window.pushfold.driver(line): one line of the script
// driver's language at a time, answered through a Promise the page keeps by
// request number. Every command but two runs at once, as in the script
// driver; `frames N` and `wait S` answer after that many real frames or
// seconds, with frames kept coming meanwhile.
class WebDriver {
public:
    explicit WebDriver(Engine& engine);
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    void Execute(std::string_view line, int request);
    // After each frame: answers a finished wait; true while one is running.
    bool AfterFrame();

    static void Resolve(int request, const std::string& line);
    static void Reject(int request, const std::string& error);

private:
    struct Waiting {
        int request = 0;
        long long frames = -1;  // frames still to run, or -1
        double untilMs = 0;     // real time to reach when frames is -1
    };

    Engine& engine_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<ScriptRunner> runner_;
    std::optional<Waiting> waiting_;
};

}  // namespace pushfold
