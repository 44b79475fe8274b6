"""The tests' own resolver: a network namespace for the program whose only name
server is the tests' DNS server (dns_server.py), answering as the test's zone
says, its answers held until the test releases them; and what it was asked and
answered, read from its log by one parser."""
import os
import subprocess
import sys

from .bounds import HARNESS


class Resolver:
    """ZONE: lines "NAME 0|held [ADDRESS ...]" (no address: NXDOMAIN)."""

    def __init__(self, scratch, bounds, zone):
        self.scratch, self.bounds = scratch, bounds
        # Named for the test's scratch folder too: a run that was killed leaves its
        # namespace behind, and a later test may get that run's process number.
        self.namespace = f"nelvane-e2e-{os.getpid()}-{scratch.path.name}"
        self.log = scratch.path / "dns.log"
        (scratch.path / "zone").write_text("".join(line + "\n" for line in zone))
        probe = f"{self.namespace}-probe"
        tried = subprocess.run(f"ip netns add {probe} && ip netns exec {probe} true",
                               shell=True, capture_output=True, text=True)
        subprocess.run(["ip", "netns", "delete", probe], capture_output=True)
        if tried.returncode != 0:
            lines = (tried.stderr or "ip netns failed").strip().splitlines()
            raise Unusable(f"a program cannot run in a network namespace here: {lines[-1]}")
        self._make_namespace()
        scratch.witness(self.describe)

    def _make_namespace(self):
        ns = self.namespace
        subprocess.run(["ip", "netns", "add", ns], check=True)
        self.scratch.at_end(self._remove_namespace)
        subprocess.run(["ip", "-n", ns, "link", "set", "lo", "up"], check=True)
        # Without an address besides 127.0.0.1 the resolver asks no server at all.
        subprocess.run(["ip", "-n", ns, "address", "add", "10.53.0.1/32", "dev", "lo"], check=True)
        os.makedirs(f"/etc/netns/{ns}", exist_ok=True)
        with open(f"/etc/netns/{ns}/resolv.conf", "w") as conf:
            conf.write("nameserver 10.53.0.1\noptions timeout:30 attempts:1\n")
        self.server = subprocess.Popen(
            ["ip", "netns", "exec", ns, sys.executable, str(HARNESS / "dns_server.py"), "10.53.0.1",
             str(self.scratch.path / "zone"), str(self.log)],
            stdout=subprocess.PIPE, text=True)
        self.scratch.at_end(self._stop_server)
        if self.server.stdout.readline().strip() != "ready":
            self.scratch.fail("the DNS server did not start")

    def _stop_server(self):
        self.server.kill()
        self.server.wait()

    def _remove_namespace(self):
        subprocess.run(["ip", "netns", "delete", self.namespace], capture_output=True)
        subprocess.run(["rm", "-rf", f"/etc/netns/{self.namespace}"])

    def runner(self):
        """What runs a program inside the namespace."""
        return ["ip", "netns", "exec", self.namespace]

    def events(self):
        """(answered, name, type, time in s) of each line of the log, in order."""
        if not self.log.exists():
            return []
        found = []
        for line in self.log.read_text().splitlines():
            fields = line.split()
            answered = fields[0] == "answered"
            name, kind, when = fields[1:] if answered else fields
            found.append((answered, name, kind, float(when)))
        return found

    def questions(self, name):
        """The times NAME was asked for its IPv4 address."""
        return [when for answered, n, kind, when in self.events() if not answered and n == name
                and kind == "A"]

    def answers(self, name):
        return [when for answered, n, kind, when in self.events() if answered and n == name
                and kind == "A"]

    def questions_for_test_names(self):
        return [e for e in self.events() if not e[0] and e[1].endswith(".test")]

    def expect_question(self, name):
        """Waits until the program has asked for NAME; when it did (s since the epoch)."""
        return self.bounds.wait(lambda: self.questions(name), 10000, f"nobody asked for {name}")[0]

    def release(self, name):
        """Sends the answers held for NAME, and answers it at once from now on; when it did."""
        with open(f"{self.log}.release", "w") as release:
            release.write(name + "\n")
        return self.bounds.wait(lambda: self.answers(name), 10000,
                                f"the answer for {name} was not sent")[0]

    def describe(self):
        lines = self.log.read_text().splitlines()[-5:] if self.log.exists() else []
        return [f"the DNS server's last lines: {' / '.join(lines) or 'none'}"]


class Unusable(Exception):
    """No program can run in a network namespace on this machine: the test is skipped."""


def wall_ns(seconds):
    return int(seconds * 1e9)

