# One interface target carries the language level, warnings and checks for every target of the project.
add_library(pesavia_options INTERFACE)
target_compile_features(pesavia_options INTERFACE cxx_std_20)
# Designated initializers leave the members they do not name at their defaults on purpose; GCC 12 warns
# about every member left out.
target_compile_options(pesavia_options INTERFACE -Wall -Wextra -pedantic -Wno-missing-field-initializers)
target_compile_definitions(pesavia_options INTERFACE _GLIBCXX_ASSERTIONS)
if(PESAVIA_SANITIZE)
    target_compile_options(pesavia_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(pesavia_options INTERFACE -fsanitize=address,undefined)
endif()
if(PESAVIA_FUZZ)
    target_compile_options(pesavia_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(pesavia_options INTERFACE -fsanitize=address,undefined)
endif()
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Hardened as Debian builds its packages: fortified library calls (they need the optimiser), a protected
# stack, position-independent programs, and relocations made read-only once the program is loaded.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
target_compile_options(pesavia_options INTERFACE -fstack-protector-strong -fstack-clash-protection
                                                 -fcf-protection -Wformat -Werror=format-security)
target_link_options(pesavia_options INTERFACE -Wl,-z,relro -Wl,-z,now)
if(NOT PESAVIA_SANITIZE AND NOT PESAVIA_FUZZ)
    target_compile_definitions(pesavia_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
# Build paths stay out of the programs, so that two builds of one source give the same package.
target_compile_options(pesavia_options INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                                                 -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
