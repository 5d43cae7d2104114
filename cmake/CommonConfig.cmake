# Flags and toolkit defines shared by every target of the project.
add_library(lx_common INTERFACE)
target_compile_options(lx_common INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wformat=2)
if(LX_WERROR)
    target_compile_options(lx_common INTERFACE -Werror)
endif()
target_compile_definitions(lx_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
if(LX_SANITIZE)
    set(_lx_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(lx_common INTERFACE ${_lx_san})
    target_link_options(lx_common INTERFACE ${_lx_san})
endif()
