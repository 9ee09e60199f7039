/*
 * Joins the filled parts of an issue with spaces, then adds the message.
 */
#include "Design/Utility/DesignIssue.h"

namespace Tidewold {

std::string DesignIssue::ToString() const {
    std::string s = Table;
    if (!Row.empty()) s += " " + Row;
    if (!Field.empty()) s += " " + Field;
    return s + ": " + Message;
}

} // namespace Tidewold
