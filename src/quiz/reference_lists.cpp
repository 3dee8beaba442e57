#include "quiz/reference_lists.h"

#include "chart/moon.h"

namespace ardow {

const std::array<ReferenceListInfo, kReferenceListCount> kReferenceLists{{
    {&ReferenceLists::ConHlp, kConstListData, 0, 10, nullptr},
    {&ReferenceLists::StarHlp, kStarListData, 13, 5, nullptr},
    {&ReferenceLists::MTypeHlp, kMTypeListData, 0, 5, nullptr},
    {&ReferenceLists::GreekHlp, kGreekListData, 0, 5, nullptr},
    // Lunar lines carry the feature's position in their first 8 characters.
    {&ReferenceLists::LunarHlp, kLunarListData, 0, 5, LunarFeatureName},
}};

}  // namespace ardow
