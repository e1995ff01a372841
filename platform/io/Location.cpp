// Building locations from local names.
#include "platform/io/Location.h"

namespace IO {

void Location::AppendToLocal(const Name& name)
{
    std::u16string path = path_.ToUStr();
    if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
    path += name.ToString().ToUStr();
    path_ = GS::UniString(std::move(path));
}

}  // namespace IO
