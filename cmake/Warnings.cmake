# Compiler warnings and sanitizers, applied to every target of the project.
function(drogowid_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wno-missing-field-initializers)
  if(DROGOWID_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(DROGOWID_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${DROGOWID_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${DROGOWID_SANITIZE})
  endif()
endfunction()
