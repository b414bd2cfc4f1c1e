#pragma once
// The reporting format stored in a record, read for selecting layouts and
// indexing tables: a value outside 0..9 reads as 0 (ISO 4406), so a damaged
// or unknown format never indexes past a table.
#include <cstdint>

int32_t reporting_format_from_record(int32_t stored_format);
