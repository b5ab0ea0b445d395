#include "posting/core/Unposting.h"

namespace vesk::posting {

void UnpostListLines(PostingContext& /*context*/, bool& blnDone)
{
    blnDone = false;
}

} // namespace vesk::posting
