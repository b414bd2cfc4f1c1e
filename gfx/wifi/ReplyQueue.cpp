/*
 * Keeps replies in arrival order and hands the oldest to its handler when the time check allows.
 * The free functions work on one shared queue, created at its first use. An entry holds only a
 * pointer to its text, and the length is measured at delivery, so the text must stay valid until
 * then.
 */
#include "ReplyQueue.h"

#include <cstring>

void ReplyQueue::push(const PendingReply& reply) { entries_.push_back(reply); }

bool ReplyQueue::deliver(int32_t now_ms)
{
    // Unsigned difference: the counter may wrap without stalling delivery.
    const uint32_t elapsed = static_cast<uint32_t>(now_ms) - static_cast<uint32_t>(check_time_ms_);
    // Exactly 1000 ms is not enough; the first check that passes is at 1001.
    if (elapsed <= kDeliverySpacingMs) {
        return false;
    }
    // The time moves on even when nothing is waiting: after an empty check at 5000, a reply queued
    // at 5001 leaves at 6001 at the earliest.
    check_time_ms_ = now_ms;
    if (entries_.empty()) {
        return false;
    }
    // Taken off the queue before the call, so a handler may queue again.
    const PendingReply reply = entries_.front();
    entries_.pop_front();
    // Such an entry is dropped, and it uses up this delivery check.
    if (reply.handler == nullptr || reply.text == nullptr) {
        return false;
    }
    reply.handler(reply.text, static_cast<int32_t>(std::strlen(reply.text)), reply.context);
    return true;
}

bool ReplyQueue::contains(const PendingReply& reply) const
{
    // Texts are compared by address, not by content.
    for (const PendingReply& e : entries_) {
        if (e.handler == reply.handler && e.text == reply.text && e.context == reply.context) return true;
    }
    return false;
}

void ReplyQueue::clear()
{
    entries_.clear();
    check_time_ms_ = 0;
}

ReplyQueue& pending_replies()
{
    static ReplyQueue queue;
    return queue;
}

void queue_reply(ReplyHandler handler, const char* text, std::uintptr_t context)
{
    pending_replies().push(PendingReply{handler, text, context});
}

void deliver_pending_reply(int32_t now_ms) { pending_replies().deliver(now_ms); }
