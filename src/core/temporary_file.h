// The temporary file of an atomic save: removed unless it was moved into place.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

namespace nelvane {

class TemporaryFile {
public:
    explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name_.empty())
            std::remove(name_.c_str());
    }
    const std::string& name() const { return name_; }
    // It is in place now, under the file's own name.
    void keep() { name_.clear(); }

private:
    std::string name_;
};

} // namespace nelvane
