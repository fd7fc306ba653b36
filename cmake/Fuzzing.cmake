# libFuzzer targets need clang. Everything in the build is instrumented for
# coverage and checked by AddressSanitizer and UndefinedBehaviorSanitizer;
# only the fuzz executables link libFuzzer's main. The floating-point options
# of FloatingPoint.cmake apply here as everywhere.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BROKVAL_FUZZ needs clang as the compiler (the preset 'fuzz' uses clang++-14), "
                      "not ${CMAKE_CXX_COMPILER_ID}.")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
