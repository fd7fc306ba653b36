# Every digit Brokval shows depends on the x87 80-bit extended format for
# intermediates and on no fused or reassociated arithmetic. Refuse anything else.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([=[
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64, "long double is not the x87 80-bit format");
static_assert(DBL_MANT_DIG == 53, "double is not IEEE binary64");
int main() { return 0; }
]=] BROKVAL_HAS_X87_LONG_DOUBLE)
if(NOT BROKVAL_HAS_X87_LONG_DOUBLE)
  message(FATAL_ERROR
    "Brokval needs long double to be the x87 80-bit extended format "
    "(LDBL_MANT_DIG 64), as on Linux x86-64 with GCC or Clang. This compiler "
    "or platform uses another format, and the results would differ.")
endif()

foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_CXX_FLAGS_DEBUG)
  if("${${flags}}" MATCHES "-ffast-math|-Ofast|-funsafe-math-optimizations|-mfpmath=387|-ffp-contract=fast")
    message(FATAL_ERROR "${flags} holds a floating-point option that changes results: ${${flags}}")
  endif()
endforeach()

add_compile_options(-ffp-contract=off -fno-fast-math)
