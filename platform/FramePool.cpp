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

using FreeLists = std::array<FreeNode*, kClasses>;

// Trivially destructible, so each access is a plain thread-local load with
// no initialisation guard; the lists are released by ListsReleaser below.
thread_local FreeLists lists{};

struct ListsReleaser {
    ~ListsReleaser() {
        for (auto*& head : lists) {
            while (head) {
                FreeNode* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

// Registers the release at thread exit; called only when the pool grows.
void ReleaseAtThreadExit() { thread_local ListsReleaser releaser; }

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    FreeNode*& head = lists[c - 1];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    ReleaseAtThreadExit();
    return ::operator new(c * kGranule);
}

void FreeFrame(void* p, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    node->next = lists[c - 1];
    lists[c - 1] = node;
}

}  // namespace hokm::detail
