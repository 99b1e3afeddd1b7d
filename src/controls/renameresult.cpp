#include "controls/renameresult.h"

#include <cstdint>
#include <utility>

namespace knubodlg {

const char *renameResultName(int code)
{
    static constexpr std::pair<std::uint32_t, const char *> kNames[] = {
        {0x8000FFFF, "E_UNEXPECTED"},        {0x80070057, "E_INVALIDARG"},
        {0xFFF20001, "ZUL_E_EXISTS"},        {0xFFF20011, "ZUL_E_COPY_FAILED"},
        {0xFFF20012, "ZUL_E_DELETE_FAILED"}, {0xFFF20013, "ZUL_E_INVALID_NAME"},
        {0xFFF20014, "ZUL_E_DISK_FULL"},     {0xFFF20015, "ZUL_E_LOCK_FAILED"},
        {0xFFF20016, "ZUL_E_UNLOCK_FAILED"}, {0xFFF20017, "ZUL_E_SHARING_VIOLATION"},
    };
    for (const auto &[known, name] : kNames) {
        if (known == static_cast<std::uint32_t>(code))
            return name;
    }
    return "rename fail";
}

} // namespace knubodlg
