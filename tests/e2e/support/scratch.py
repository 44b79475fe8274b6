"""A test's scratch space: a temporary directory, the clean-up stack that stops
what the test started, and what the test saw, gathered for a failure's report."""
import contextlib
import os
import shutil
import tempfile
from pathlib import Path


class Failure(AssertionError):
    """A test's failure: why, then what the test saw at that moment."""


class Scratch:
    def __init__(self, name):
        self.name = name
        self.path = Path(tempfile.mkdtemp())
        self.clean_up = contextlib.ExitStack()
        self.clean_up.callback(shutil.rmtree, self.path, True)
        self._witnesses = []
        self.reported = False

    def close(self):
        self.clean_up.close()

    def setenv(self, name, value):
        """Sets an environment variable for the test's programs, put back at its end."""
        before = os.environ.get(name)
        os.environ[name] = value
        self.at_end(lambda: os.environ.pop(name, None) if before is None
                    else os.environ.__setitem__(name, before))

    def at_end(self, step, *arguments):
        """Runs STEP at the test's end, before what was added before it."""
        self.clean_up.callback(step, *arguments)

    def witness(self, describe):
        """DESCRIBE() gives lines of what the test saw, for a failure's report."""
        self._witnesses.append(describe)

    def what_it_saw(self):
        lines = ["what the test saw:"]
        for describe in self._witnesses:
            try:
                lines.extend("  " + line for line in describe())
            except Exception as error:  # a report says what it could not read
                lines.append(f"  ({describe.__qualname__} failed: {error})")
        return "\n".join(lines)

    def fail(self, why):
        """Raises the failure WHY with the report of what the test saw."""
        self.reported = True
        raise Failure(f"FAIL: {why}\n{self.what_it_saw()}")
