/*
 * Links coroutine frames into a chain that runs and unwinds like a call stack. Awaiting a child
 * records the parent as its continuation, passes down the root context and jumps into the child;
 * the child's end jumps back, and await_resume hands over the value or rethrows the error. A root
 * has no continuation, so its end returns to whoever resumed it, and the scheduler reads its error
 * from the promise.
 */
#pragma once
// Task<T>: a lazily started coroutine that can be co_awaited by another Task
// or handed to a Scheduler as a root sequence. A Task owns its frame.

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace hokm {

struct TaskContext;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    TaskContext* context = nullptr;  // the root sequence this frame runs in

    // Staying suspended at the end keeps the promise readable and done() true until the owning
    // Task destroys the frame. Returning the next handle, rather than resuming it here, keeps long
    // chains from deepening the stack.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    // Moves the value out, so a result is to be taken once.
    T Take() {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() noexcept {}
    void Take() const { RethrowIfFailed(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        // Without this check a self-move would destroy the frame it should keep.
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle RawHandle() const { return handle_; }

    // Awaiting a Task starts it in the awaiting frame's context.
    struct Awaiter {
        Handle child;
        // A finished child must not be resumed again; its result is taken without suspending.
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().context = parent.promise().context;
            return child;
        }
        T await_resume() { return child.promise().Take(); }
    };
    // The awaiter only borrows the handle, so the Task must outlive the await.
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        // Valid only while the frame is suspended. Child Tasks held in it are destroyed too, which
        // ends the whole chain.
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace hokm
