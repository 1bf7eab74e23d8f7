# Plays one play-test (see CMakeLists.txt) and judges its trace.
if(NOT EXISTS "${GAME}")
    # The test's SKIP_REGULAR_EXPRESSION matches this line.
    message("skipped: no release game at ${GAME}")
    return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/store")
set(trace "${WORK}/trace.jsonl")
execute_process(
    COMMAND "${GAME}" --headless --seed 7 --seconds ${SECONDS} --mode ${MODE} --level ${LEVEL}
            --store "${WORK}/store" --input "${INPUT}" --trace "${trace}" --until "${GOAL}"
    RESULT_VARIABLE status ERROR_FILE "${WORK}/stderr.txt")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}; see ${WORK}/stderr.txt")
endif()
file(STRINGS "${trace}" problems REGEX "\"type\":\"input\"|\"level\":\"error\"")
file(STRINGS "${trace}" reached REGEX "\"type\":\"until\"")
if(problems)
    string(REPLACE ";" "\n" problems "${problems}")
    message("input errors and error lines:\n${problems}")
endif()
if(NOT reached)
    message("the goal ${GOAL} was not reached within ${SECONDS} s of game time")
endif()
if(problems OR NOT reached)
    message(FATAL_ERROR "play-test ${INPUT} failed; the trace: ${trace}")
endif()
message("goal reached: ${reached}")
