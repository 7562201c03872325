# Export file writers: number formats, CSV/Zplot, Touchstone, and reading our Touchstone files back
# with scikit-rf as an independent reader; the Touchstone reader on hand-made files, on our own
# files and on files scikit-rf writes.
foreach(t number_format number_format_oracle chunked_writer csv_export touchstone touchstone_skrf writer_golden
          touchstone_reader touchstone_reader_interop)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
    corvane_gtest(files_${t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  endif()
endforeach()
if(TARGET files_touchstone_skrf_test)
  target_compile_definitions(files_touchstone_skrf_test PRIVATE
    CORVANE_SKRF_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/skrf_dump.py")
endif()
target_compile_definitions(files_touchstone_reader_interop_test PRIVATE
  CORVANE_SKRF_WRITE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/skrf_write.py")
target_compile_definitions(files_writer_golden_test PRIVATE CORVANE_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
