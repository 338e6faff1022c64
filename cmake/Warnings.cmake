# Warnings are errors in our own code; third-party headers come in as system includes.
# GCC 12 at -O3 reports -Wrestrict, -Wstringop-overflow and -Warray-bounds inside the standard library's
# own string and vector code (known false positives of that compiler), so those stay warnings.
function(dazzle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local> -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds>)
endfunction()
