#pragma once
// The fixed memory of the screens: one partition each for the presenter, the
// view and the transition, and the application. A program's heap derives from
// it and owns the partitions as members.
#include "kit/mvp/Partition.h"

namespace kit {

class MVPApplication;

class MVPHeap {
public:
    MVPHeap(AbstractPartition& presenters, AbstractPartition& screens, AbstractPartition& transitions,
            MVPApplication& app)
        : presenterStorage(presenters), screenStorage(screens), transitionStorage(transitions),
          frontendApplication(app) {}
    virtual ~MVPHeap() = default;

    AbstractPartition& presenterStorage;
    AbstractPartition& screenStorage;
    AbstractPartition& transitionStorage;
    MVPApplication& frontendApplication;
};

}  // namespace kit
