// The one source of zarvo_test_pch: the target that compiles the precompiled header shared by every
// test and benchmark (cmake/ZarvoHelpers.cmake). It has nothing of its own.
