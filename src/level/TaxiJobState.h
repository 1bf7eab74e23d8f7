#pragma once
// Whether a taxi job runs: the open world runs one job at a time, so a challenge marker stays
// quiet during one. The taxi manager on `openWorldMissionManager` implements it beside
// fc::Component; with no component implementing it, no job runs.
class TaxiJobState {
public:
    virtual ~TaxiJobState() = default;
    virtual bool IsTaxiJobRunning() const = 0;
};
