#pragma once
// The deferred reply queue: replies of the (simulated) Wi-Fi module wait here
// until the application tick hands them, one at a time, to their handlers.

#include <cstddef>
#include <cstdint>
#include <deque>

// Receives a reply: the reply text, its length without the terminating zero,
// and the context given when the request was sent. The result is not used.
using ReplyHandler = int (*)(const char* reply, int32_t length, std::uintptr_t context);

struct PendingReply {
    ReplyHandler handler;
    const char* text;  // constant, zero-terminated; never copied
    std::uintptr_t context;
};

// First in, first out, without a size limit. Delivers at most one reply per
// delivery check, and checks only when more than 1000 ms of application time
// have passed since the last check.
class ReplyQueue {
public:
    static constexpr uint32_t kDeliverySpacingMs = 1000;

    void push(const PendingReply& reply);

    // The tick's delivery step; `now_ms` is the application millisecond
    // counter. Returns true when a reply was handed to its handler.
    bool deliver(int32_t now_ms);

    std::size_t size() const { return entries_.size(); }

    // Whether an entry with the same handler, text and context is waiting.
    bool contains(const PendingReply& reply) const;
    int32_t check_time_ms() const { return check_time_ms_; }

    // Back to the start state: empty, check time 0.
    void clear();

private:
    std::deque<PendingReply> entries_;
    int32_t check_time_ms_ = 0;
};

// The application's one queue.
ReplyQueue& pending_replies();

// Appends a reply to the application's queue; never delivers inside the call.
void queue_reply(ReplyHandler handler, const char* text, std::uintptr_t context);

// The delivery step of the application tick, on the application's queue.
void deliver_pending_reply(int32_t now_ms);
