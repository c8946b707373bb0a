# Writes today's date into OUT only when it changed, so the sample company is generated anew once a day and
# its dates stay around the day of the build.
string(TIMESTAMP _today "%Y-%m-%d")
set(_old "")
if(EXISTS ${OUT})
    file(READ ${OUT} _old)
endif()
if(NOT _old STREQUAL _today)
    file(WRITE ${OUT} ${_today})
endif()
