/*
 * Puts back what one test could leave to the next: the forms are freed first, then the shared
 * texts, report dates, lists, settings and user rights return to their starting values, and the
 * session's passwords and the clock follow.
 */
#include "support/FreshGlobals.h"

#include "core/ApplicationForms.h"
#include "core/UBXUtilities.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "platform/os/Clock.h"
#include "support/TestDay.h"

#include <algorithm>
#include <iterator>

void resetProgramGlobals() {
    // Anything a form stores in the globals while it is freed is overwritten below.
    FreeForms();
    for (QString* text : {&DatabaseLocation, &CompanyFolder, &LoggedUserName, &LoggedUserDescription,
                          &LoginNameShort, &LoginPasswordShort, &CurrentVehicleText})
        text->clear();
    ReportDateFrom = 0;
    ReportDateTo = 0;
    TableNames.clear();
    UserReports = {};
    DateFormatText = DisplayDateFormat();
    EmptyDateText = BlankDateText();
    ProgramConfig = TconfigPP{};
    ToolSlots = {};
    TmyDataBase::CurrentCompanyId = 1;
    std::fill(std::begin(TmyDataBase::UserRights), std::end(TmyDataBase::UserRights), false);
    TmyDataBase::DefaultSession().removeAllPasswords();
    os::fixToday(TestDay);
}
