# Each 32-bit program given in PROGRAMS (a list) is marked large-address-aware
# in its PE header, so that Windows gives it 4 GiB of addresses, not 2 GiB.
# Run with cmake -DPROGRAMS=... -P.

foreach(program IN LISTS PROGRAMS)
    # The PE header's offset sits at 0x3C; the COFF header follows the
    # "PE\0\0" signature, with Characteristics at its offset 18.
    file(READ "${program}" mz OFFSET 0 LIMIT 2 HEX)
    if(NOT mz STREQUAL "4d5a")
        message(FATAL_ERROR "${program}: no MZ header")
    endif()
    file(READ "${program}" lfanew OFFSET 60 LIMIT 4 HEX)
    string(SUBSTRING "${lfanew}" 6 2 b3)
    string(SUBSTRING "${lfanew}" 4 2 b2)
    string(SUBSTRING "${lfanew}" 2 2 b1)
    string(SUBSTRING "${lfanew}" 0 2 b0)
    math(EXPR pe "0x${b3}${b2}${b1}${b0}")
    file(READ "${program}" signature OFFSET ${pe} LIMIT 4 HEX)
    if(NOT signature STREQUAL "50450000")
        message(FATAL_ERROR "${program}: no PE signature at ${pe}")
    endif()
    math(EXPR at "${pe} + 4")
    file(READ "${program}" machine OFFSET ${at} LIMIT 2 HEX)
    math(EXPR at "${pe} + 4 + 18")
    file(READ "${program}" characteristics OFFSET ${at} LIMIT 2 HEX)
    string(SUBSTRING "${characteristics}" 0 2 low)
    math(EXPR flag "0x${low} & 0x20")  # IMAGE_FILE_LARGE_ADDRESS_AWARE
    if(NOT machine STREQUAL "4c01")
        message(FATAL_ERROR "${program}: not an i386 program (machine ${machine})")
    endif()
    if(flag EQUAL 0)
        message(FATAL_ERROR "${program}: not large-address-aware (characteristics ${characteristics})")
    endif()
    message(STATUS "${program}: large-address-aware")
endforeach()
