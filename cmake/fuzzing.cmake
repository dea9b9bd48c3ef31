# IONORA_FUZZ: builds the libFuzzer targets under fuzz/. It is on by default in a
# sanitizer build whose compiler can link -fsanitize=fuzzer (clang), and off elsewhere.
include(CheckCXXSourceCompiles)

set(IONORA_FUZZ_DEFAULT OFF)
if(IONORA_SANITIZE)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] IONORA_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(IONORA_HAS_LIBFUZZER)
    set(IONORA_FUZZ_DEFAULT ON)
  endif()
endif()
option(IONORA_FUZZ "Build the libFuzzer targets (needs clang)" ${IONORA_FUZZ_DEFAULT})

if(IONORA_FUZZ)
  if(NOT IONORA_HAS_LIBFUZZER)
    message(FATAL_ERROR "IONORA_FUZZ needs a compiler that links -fsanitize=fuzzer (clang) "
                        "and IONORA_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
