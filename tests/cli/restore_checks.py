"""What the restoration checks of extractor-cli share: how a kind of backup's
failures are told, with what the program printed."""


def report(kind, failures, restored):
    """Prints the failures of one kind with the program's output; True when there are none."""
    if not failures:
        return True
    print(f"{kind}: " + "; ".join(failures))
    print("stdout:", restored.stdout.decode("utf-8", "replace"))
    print("stderr:", restored.stderr.decode("utf-8", "replace"))
    return False
