#include "platform/FramePool.h"

#include <array>
#include <new>

namespace hokm::detail {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

struct Pool {
    std::array<FreeNode*, kClasses> heads{};
    ~Pool() {
        for (auto* head : heads) {
            while (head) {
                FreeNode* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local Pool pool;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    FreeNode*& head = pool.heads[c - 1];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    return ::operator new(c * kGranule);
}

void FreeFrame(void* p, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    node->next = pool.heads[c - 1];
    pool.heads[c - 1] = node;
}

}  // namespace hokm::detail
