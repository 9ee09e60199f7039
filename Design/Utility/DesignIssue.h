#pragma once
#include <string>

namespace Tidewold {

// One problem of the design data: the table (file), the row and the field it is in.
struct DesignIssue {
    std::string Table;
    std::string Row;
    std::string Field;
    std::string Message;

    // "goods.json Goods[12] (EP_A3) next: ..."
    std::string ToString() const;
};

} // namespace Tidewold
