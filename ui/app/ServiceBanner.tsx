import { useSyncExternalStore } from 'react';
import { serviceOutage } from '../api/serviceStatus';
import { outageNotice } from '../format/failure';

/**
 * The workspace's one word on an outage of the signal service. The live region is always
 * there, empty and without a box while the service answers, so that the notice is announced.
 */
export function ServiceBanner() {
  const outage = useSyncExternalStore(serviceOutage.subscribe, serviceOutage.current);
  return (
    <div className="service-banner-region" role="status">
      {outage && <p className="service-banner">{outageNotice(outage.since)}</p>}
    </div>
  );
}
