// The Windows sockets library, started for as long as one of its users needs it.
#pragma once

#include <winsock2.h>

namespace nelvane {

// WSAStartup's version 1.1, and its WSACleanup when it started; error() is
// WSAStartup's error, 0 when it started.
class SocketsStarted {
public:
    SocketsStarted() {
        WSADATA data{};
        error_ = ::WSAStartup(MAKEWORD(1, 1), &data);
    }
    SocketsStarted(const SocketsStarted&) = delete;
    SocketsStarted& operator=(const SocketsStarted&) = delete;
    ~SocketsStarted() {
        if (error_ == 0)
            ::WSACleanup();
    }
    int error() const { return error_; }

private:
    int error_;
};

} // namespace nelvane
