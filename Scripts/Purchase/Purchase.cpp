#include "Scripts/Purchase/Purchase.h"

namespace Tidewold {

// Nothing is sold yet, so no result has anything to grant.
void Purchase::OnPayOkConsume(bool, const std::string&, const Json&, const std::string&, const std::string&) {
}

void Purchase::OnPayOkSubs(bool, bool, const std::string&, const Json&, const std::string&) {}

} // namespace Tidewold
