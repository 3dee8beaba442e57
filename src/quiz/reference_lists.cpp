#include "quiz/reference_lists.h"

#include "interact/lunar_list.h"
#include "quiz/quiz_state.h"

namespace ardow {

const std::array<ReferenceListInfo, kReferenceListCount> kReferenceLists{{
    {&ReferenceLists::ConHlp, "constlst.dat", 88, 0, 10, nullptr},
    {&ReferenceLists::StarHlp, "starlst.dat", 143, 13, 5, nullptr},
    {&ReferenceLists::MTypeHlp, "mtypelst.dat", 6, 0, 5, nullptr},
    {&ReferenceLists::GreekHlp, "greeklst.dat", 24, 0, 5, nullptr},
    {&ReferenceLists::LunarHlp, kLunarListFile, kLunarFeatureCount, 0, 5, LunarFeatureName},
}};

}  // namespace ardow
