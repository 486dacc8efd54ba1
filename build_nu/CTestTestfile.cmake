# CMake generated Testfile for 
# Source directory: /work/wt/w6
# Build directory: /work/wt/w6/build_nu
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("base")
subdirs("platform")
subdirs("core")
subdirs("res")
subdirs("gfx")
subdirs("app")
subdirs("audio")
subdirs("ui")
subdirs("anim")
subdirs("vfx")
subdirs("cutscene")
subdirs("gameflow")
subdirs("dialog")
subdirs("editor")
subdirs("puzzle")
subdirs("engine")
subdirs("hom")
subdirs("game")
subdirs("tools")
subdirs("tests")
subdirs("bench")
