#include "reports/layouts.h"

namespace velumo {

const std::vector<ReportLayout>& reportLayouts()
{
    static const std::vector<ReportLayout> layouts{
        {"1. Code, Mod, Description, Total Non Facility RBRVS Units, Non Facility Participating Fee",
         {0, 1, 8, 2}},
        {"2. Code, Mod, Description, Total Non Facility RBRVS Units, Non Facility Non Participating Fee",
         {0, 1, 8, 3}},
        {"3. Code, Mod, Description, Total Non Facility RBRVS Units, Non Facility Limiting Fee",
         {0, 1, 8, 4}},
        {"4. Code, Mod, Description, Total Facility RBRVS Units, Facility Participating Fee", {0, 1, 9, 5}},
        {"5. Code, Mod, Description, Total Facility RBRVS Units, Facility Non Participating Fee",
         {0, 1, 9, 6}},
        {"6. Code, Mod, Description, Total Facility RBRVS Units, Facility Limiting Fee", {0, 1, 9, 7}},
        {"7. Code, Mod, User Schedules S1, S2, S3, S4, and S5", {0, 12, 13, 14, 15, 16}},
        {"8. Code, Mod, Total Non Facility RBRVS Units, Non Facility Participating Fee", {0, 8, 2}},
        {"9. Code, Mod, Total Non Facility RBRVS Units, Non Facility Non-Participating Fee", {0, 8, 3}},
        {"10. Code, Mod, Total Non Facility RBRVS Units, Non Facility Limiting Fee", {0, 8, 4}},
        {"11. Code, Mod, Total Facility RBRVS Units, Facility Participating Fee", {0, 9, 5}},
        {"12. Code, Mod, Total Facility RBRVS Units, Facility Non-Participating Fee", {0, 9, 6}},
        {"13. Code, Mod, Total Facility RBRVS Units, Facility Limiting Fee", {0, 9, 7}},
    };
    return layouts;
}

} // namespace velumo
