# Building for Windows (MinGW-w64): the wide-character system calls, and a 64-bit file
# size in the C library's struct stat, so that a size limit holds for any file.
add_compile_definitions(UNICODE _UNICODE _FILE_OFFSET_BITS=64 NOMINMAX WIN32_LEAN_AND_MEAN)

# Tests of what only the build machine's system has, or that start the host's own
# programs; scripts/test-windows.sh names each with its reason.
set(IONORA_UNPORTED_SUITES
  datagen        # the generator and its icons are the host's (Qt Svg), tested there
  marking        # the marker's suite starts the host's generator to make its folders
  accessibility  # reads the program over AT-SPI, the Linux accessibility bus
  screenreader   # walks the program with Orca
  build)         # the build's own rules, checked on the host
set(IONORA_UNPORTED_TESTS
  test_gate          # mount namespaces, tmpfs, FIFOs, file modes and another user's links
  test_installfolder # fork, poll and mounts around the program started from odd folders
  test_datafile      # FIFOs, symbolic links and bytes that are no characters in names
  test_registry      # FIFOs, and the C library's count of allocations (mallinfo2)
  test_busprobe      # the desktop bus a Linux screen reader speaks through
  test_resultsfile   # FIFOs, symbolic links, fork and the file owner by user id
  test_classreport   # FIFOs in the class folder and files given to other users (chown)
  test_reporttool    # a FIFO in the class folder the command line reads
  test_teachersets   # a FIFO where a set file is looked for
  test_progressstore # folders made unwritable with the Linux immutable attribute
  test_practice      # a new user data folder per test by XDG_DATA_HOME; Windows' is AppData
  test_testwindow    # a new user data folder per test by XDG_DATA_HOME; Windows' is AppData
  test_setcommands   # starts the host's pdfinfo, pdftotext and node (the GIFT parser)
  test_seteditor     # reads the worksheet it saved with the host's pdftotext
  )
