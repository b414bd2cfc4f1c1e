/*
 * Defines the two shared global records, constructed before main starts.
 */
#include "model/DeviceRecords.h"

DeviceState state;
DeviceSettings settings;
