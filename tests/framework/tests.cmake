# The widget gallery in the framework tests: its pages are linked into the suite (gallery_*
# tests drive them in-process), and the program itself runs headless for each golden
# screenshot under framework/golden/, compared pixel for pixel (see the README there).
if(TARGET quillet_gallery)
  target_link_libraries(${target} PRIVATE quillet_gallery)
endif()
if(TARGET quillet-gallery)
  set(gallery_golden ${CMAKE_CURRENT_SOURCE_DIR}/framework/golden)
  set(gallery_out ${CMAKE_CURRENT_BINARY_DIR}/gallery_shots)
  # gallery_golden_shot(NAME gallery arguments...): the screenshot NAME.png against its golden.
  macro(gallery_golden_shot name)
    # Each run gets its own runtime folder: the single-instance lock lives there.
    file(MAKE_DIRECTORY ${gallery_out}/runtime_${name})
    add_test(NAME gallery_golden_${name}
             COMMAND quillet-gallery --headless ${ARGN}
                     --screenshot ${gallery_out}/${name}.png
                     --compare ${gallery_golden}/${name}.png)
    set_tests_properties(gallery_golden_${name} PROPERTIES
      LABELS framework TIMEOUT 60
      ENVIRONMENT "XDG_RUNTIME_DIR=${gallery_out}/runtime_${name}")
  endmacro()
  gallery_golden_shot(page1 --page 1)
  gallery_golden_shot(page2 --page 2)
  gallery_golden_shot(page3 --page 3)
  gallery_golden_shot(page4 --page 4)
  gallery_golden_shot(page1_short --page 1 --size 240x240)
  gallery_golden_shot(dialog_yesno --open yesno)
  gallery_golden_shot(dialog_long --open long)
  gallery_golden_shot(menu --open menu)
endif()
