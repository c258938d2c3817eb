// The precompiled headers are built along with this empty file; see the top CMakeLists.txt.
