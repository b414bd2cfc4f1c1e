#pragma once
// The instrument's JSON toolkit: scanner, queries and writer.

#include "JsonFormat.h"
#include "JsonQuery.h"
#include "JsonScan.h"
