# The tools suite also runs the contact sheet's command line and layout in-process.
if(TARGET quillet_contact_sheet)
  target_link_libraries(${target} PRIVATE quillet_contact_sheet)
endif()
