#pragma once
// An owner's token: sequences and delayed calls started with Watch() are
// dropped once the owner (or Reset()) has ended the lifetime.

#include <memory>

namespace hokm {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<void> Watch() const { return token_; }
    // Ends everything started under this lifetime so far.
    void Reset() { token_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> token_;
};

}  // namespace hokm
