# The project's one warning list; errors only where YOMIKAZU_WERROR is on (the test build).
function(yomikazu_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wsuggest-override
    $<$<BOOL:${YOMIKAZU_WERROR}>:-Werror>)
endfunction()
