# Warnings are errors in our own code; third-party headers come in as system includes.
function(dazzle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local> -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers -Werror)
endfunction()
