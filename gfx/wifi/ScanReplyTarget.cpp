#include "ScanReplyTarget.h"

namespace {

// The live targets, newest first, and the last handle given out.
ScanReplyTarget* first_target = nullptr;
std::uintptr_t last_handle = 0;

}  // namespace

ScanReplyTarget::ScanReplyTarget()
{
    ++last_handle;
    if (last_handle == 0) {
        ++last_handle;  // 0 never names a target
    }
    handle_ = last_handle;
    next_ = first_target;
    first_target = this;
}

ScanReplyTarget::~ScanReplyTarget()
{
    for (ScanReplyTarget** link = &first_target; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

ScanReplyTarget* ScanReplyTarget::find(std::uintptr_t handle)
{
    for (ScanReplyTarget* target = first_target; target != nullptr; target = target->next_) {
        if (target->handle_ == handle) {
            return target;
        }
    }
    return nullptr;
}
