"""How long a test waits: every wait is on a condition, bounded by the time it
takes on a quiet native machine times this machine's slowness, measured right
before the test (measure_slowness.sh)."""
import subprocess
import time
from pathlib import Path

HARNESS = Path(__file__).resolve().parent.parent / "harness"


class Bounds:
    def __init__(self, scratch, kind, environment=None):
        self.scratch = scratch
        out = scratch.path / "slowness"
        # What the probe says goes to a file, not a pipe: a Wine server the
        # probe's first start leaves running would hold a pipe open, and
        # reading it to its end would wait for that server.
        said = scratch.path / "slowness-probe.log"
        with open(said, "w") as log:
            probe = subprocess.run(["bash", str(HARNESS / "measure_slowness.sh"), str(out), kind],
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                   env=environment)
        if probe.returncode != 0:
            scratch.fail(f"the slowness probe failed (status {probe.returncode}): "
                         f"{said.read_text().strip()}")
        self.slowness = float(out.read_text())
        print(said.read_text().strip())

    def scaled(self, ms):
        return ms * self.slowness

    def wait(self, condition, ms, why):
        """CONDITION's first true value, asked every 0.1 s for up to MS (scaled);
        fails saying WHY (a text, or a function that says it) when it never comes."""
        deadline = time.monotonic() + self.scaled(ms) / 1000
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= deadline:
                self.scratch.fail(why() if callable(why) else why)
            time.sleep(0.1)

    def settle(self, read, ms, why):
        """READ's value once it has come to rest: the same, not None, at two polls in a row."""
        last = [None]

        def same():
            now = read()
            rested = now is not None and now == last[0]
            last[0] = now
            return now if rested else None
        return self.wait(same, ms, why)
