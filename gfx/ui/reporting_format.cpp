/*
 * Passes a known format through and replaces any other, negatives included, with format_iso4406.
 */
#include "ui/reporting_format.h"

#include "codes/ReportingFormat.h"

int32_t reporting_format_from_record(int32_t stored_format)
{
    if (stored_format < 0 || stored_format >= reporting_format_count) {
        return format_iso4406;
    }
    return stored_format;
}
