// A blocking resolver whose answers the test hands out, one host at a time:
// for what runs a resolver on a thread of its own (the early lookup, the
// thread resolution).
#pragma once

#include "resolver.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class HeldResolver {
public:
    HeldResolver() = default;
    HeldResolver(const HeldResolver&) = delete;
    HeldResolver& operator=(const HeldResolver&) = delete;
    // Lookups still waiting are answered, so that no thread waits forever.
    ~HeldResolver() { answerAll(notFound); }

    static inline const nelvane::ResolveResult notFound{nelvane::hostNotFoundError, {}};

    nelvane::Resolver resolver() const {
        return [state = state_](const std::string& host) {
            std::unique_lock lock(state->mutex);
            state->asked.push_back(host);
            state->changed.notify_all();
            state->changed.wait(lock,
                                [&] { return state->everyone || state->answers.count(host) != 0; });
            ++state->served;
            const auto answer = state->answers.find(host);
            return answer != state->answers.end() ? answer->second : notFound;
        };
    }

    void answer(const std::string& host, nelvane::ResolveResult result) {
        const std::lock_guard lock(state_->mutex);
        state_->answers[host] = std::move(result);
        state_->changed.notify_all();
    }

    void answerAll(const nelvane::ResolveResult& result) {
        const std::lock_guard lock(state_->mutex);
        for (const auto& host : state_->asked)
            state_->answers.try_emplace(host, result);
        state_->everyone = true;
        state_->changed.notify_all();
    }

    std::vector<std::string> asked() const {
        const std::lock_guard lock(state_->mutex);
        return state_->asked;
    }

    // How many lookups have been given their answer.
    std::size_t served() const {
        const std::lock_guard lock(state_->mutex);
        return state_->served;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> asked;
        std::map<std::string, nelvane::ResolveResult> answers;
        bool everyone = false;
        std::size_t served = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
